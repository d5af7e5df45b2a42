#pragma once

// Initialises the crypto library once per process before its first use.
class SodiumInit {
public:
    // Throws std::runtime_error when the library cannot start.
    static void Ensure();
};
