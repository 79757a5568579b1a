/*
 * Runs RunSim on the standard streams and exits with its result.
 */
#include <iostream>

#include "app/sim/runner.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    return soiree::RunSim(args, std::cin, std::cout, std::cerr);
}
