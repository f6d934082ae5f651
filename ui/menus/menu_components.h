#pragma once
// Makes the menus' pages known to scene templates.
namespace dungeon {

void RegisterMenuComponents();

}  // namespace dungeon
