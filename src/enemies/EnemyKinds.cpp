#include "world/World.h"

// The enemy kinds arrive one by one; a number without its kind yet is no enemy.
std::unique_ptr<Enemy> makeEnemy(int)
{
    return nullptr;
}
