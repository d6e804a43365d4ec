// The capture devices behind audio recording, as a table of calls so tests can stand in a
// fake device: the default drives OpenAL's capture extension.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SCaptureBackend {
    // The capture device names known now.
    std::vector<std::string> (*list)() = nullptr;
    // A device opened at 16-bit mono with a ring of that many samples; null when it cannot be.
    void* (*open)(const char* name, int rate, int ringSamples) = nullptr;
    void (*start)(void* device) = nullptr;
    void (*stop)(void* device) = nullptr;
    void (*close)(void* device) = nullptr;
    int (*available)(void* device) = nullptr;  // samples waiting
    void (*capture)(void* device, void* out, int samples) = nullptr;
};

// The backend in use; returns the previous one. An empty table means OpenAL's.
SCaptureBackend Audio_SetCaptureBackend(const SCaptureBackend& backend);
// Per frame: what each recording device captured goes to scripts (Other event 73).
void Audio_UpdateRecorders();
// Every recorder stopped and freed (engine shut-down).
void Audio_FreeRecorders();
