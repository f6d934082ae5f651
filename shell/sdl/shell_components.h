#pragma once
// Makes the shell's engine components known to scene files ("GameHost",
// "LocalizedFont", "LogoScene", "logoAnim", "DebugLog", "FPS").
namespace dungeon {

void RegisterShellComponents();

}  // namespace dungeon
