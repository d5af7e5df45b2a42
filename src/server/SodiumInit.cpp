#include "server/SodiumInit.h"

#include <sodium.h>

#include <stdexcept>

void SodiumInit::Ensure() {
    // sodium_init is thread-safe and answers 1 when it already ran.
    if (sodium_init() < 0) {
        throw std::runtime_error("the crypto library does not start");
    }
}
