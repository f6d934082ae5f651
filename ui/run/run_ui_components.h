#pragma once
// Makes the in-run interface's components known to scene and effect templates.
namespace dungeon {

void RegisterRunUiComponents();

}  // namespace dungeon
