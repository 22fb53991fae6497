/*
 * Hands the arguments to runGuidePreview; both handlers return 1, the second for anything thrown
 * that is no std::exception.
 */
#include <iostream>

#include "guide_preview.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        return guide::preview::runGuidePreview(args, std::cout, std::cerr);
    } catch (const std::exception& error) {
        std::cerr << "guide-preview: " << error.what() << "\n";
        return 1;
    } catch (...) {
        std::cerr << "guide-preview: an unexpected failure\n";
        return 1;
    }
}
