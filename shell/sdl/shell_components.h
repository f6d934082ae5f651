#pragma once
// Makes the shell's engine components known to scene files ("GameHost", "StartPage",
// "LocalizedFont", "LogoScene", "logoAnim", "DebugLog", "FPS").
namespace dungeon {

void RegisterShellComponents();

}  // namespace dungeon
