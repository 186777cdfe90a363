/*
 * Points three streams at the buffer of one file in the constructor and gives them their saved
 * buffers back in the destructor.
 */
#include "app/Log.h"

#include <SFML/System/Err.hpp>

#include <cstdlib>
#include <ctime>
#include <iostream>

Log::Log()
    : savedOut_(std::cout.rdbuf()),
      savedErr_(std::cerr.rdbuf()),
      savedLibraryErr_(sf::err().rdbuf()),
      file_(new std::ofstream("log.txt", std::ios::out | std::ios::trunc))
{
    // Checked before any redirection, so the message still reaches the real standard error.
    if (!*file_) {
        std::cerr << "Error opening log file to forward messages" << std::endl;
        delete file_;
        std::exit(1);
    }
    std::cout.rdbuf(file_->rdbuf());
    std::cerr.rdbuf(file_->rdbuf());
    sf::err().rdbuf(file_->rdbuf());

    std::time_t now = std::time(nullptr);
    std::cout << "Log started " << std::ctime(&now) << std::endl;
}

Log::~Log()
{
    std::cout << "Log ended." << std::endl;
    // The streams must let go of the file's buffer before it is deleted, or later output would go
    // through a dangling pointer.
    std::cout.rdbuf(savedOut_);
    std::cerr.rdbuf(savedErr_);
    sf::err().rdbuf(savedLibraryErr_);
    delete file_;
}
