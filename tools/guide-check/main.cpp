/*
 * Passes the arguments, without the program's name, to runGuideCheck and turns a std::exception
 * into exit code 1.
 */
#include <iostream>

#include "guide_check.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return guide::check::runGuideCheck(args, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "guide-check: " << error.what() << "\n";
        return 1;
    }
}
