#include "app/GameFlow.h"
#include "app/Log.h"

#include <exception>
#include <iostream>

int main()
{
    Log log;
    try {
        runGame();
    } catch (const std::exception& error) {
        std::cerr << "FATAL EXCEPTION: " << error.what() << std::endl;
    } catch (...) {
        std::cerr << "UNKNOWN EXCEPTION" << std::endl;
    }
    return 0;
}
