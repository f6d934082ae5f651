#pragma once
// Everything the scene files can name: the shell's engine components and the interface's.
namespace dungeon {

void RegisterUiComponents();

}  // namespace dungeon
