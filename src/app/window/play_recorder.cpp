/*
 * Writes pointer events and frame counts as script lines. Frames are only counted as they run; the
 * count is written out just before the next event or at Close, so a quiet stretch becomes a single
 * line. Begin belongs before the first event, as it writes the header.
 */
#include "app/window/play_recorder.h"

#include <cstdio>

#include "platform/ui_screen.h"

namespace soiree {
namespace {

// A screen coordinate with enough digits that the replay reads back the very same float.
std::string Coordinate(float value) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(value));
    return text;
}

const char* Verb(sdl::FingerEvent::Kind kind) {
    switch (kind) {
        case sdl::FingerEvent::Kind::Press:
            return "press";
        case sdl::FingerEvent::Kind::Drag:
            return "drag";
        case sdl::FingerEvent::Kind::Release:
            return "lift";
    }
    // Reached only by a value outside the three kinds.
    return "lift";
}

}  // namespace

std::unique_ptr<PlayRecorder> PlayRecorder::Open(const std::string& path, std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "--record: cannot write \"" + path + "\"";
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<PlayRecorder>(new PlayRecorder(path, std::move(file)));
}

PlayRecorder::~PlayRecorder() {
    // The result is dropped here; call Close directly to learn of a failed write.
    Close();
}

void PlayRecorder::Begin(uint64_t seed, int screenWidth, int screenHeight) {
    // A replay without --seed takes the seed from this header.
    _file << "# Play recorded by soiree --record in a " << screenWidth << " x " << screenHeight
          << " pixel screen, seed " << seed << ".\n"
          << "# Replay it on a copy of the store the window started with:\n"
          << "#   soiree-sim --seed " << seed << " --store COPY --script " << _path << "\n";
}

void PlayRecorder::WriteFrames() {
    // With 12 frames run and 10 written this gives "frames 2"; further events before the next
    // frame add no line.
    if (_framesRun > _framesWritten)
        _file << "frames " << _framesRun - _framesWritten << "\n";
    _framesWritten = _framesRun;
}

void PlayRecorder::Pointer(int pointer, const sdl::FingerEvent& event, int screenWidth, int screenHeight) {
    if (_closed || screenWidth <= 0 || screenHeight <= 0)
        return;
    WriteFrames();
    // Each axis scales on its own: on a screen 540 pixels wide, x = 100 becomes 200 of 1080.
    const float toReferenceX = static_cast<float>(kDefaultScreenWidth) / static_cast<float>(screenWidth);
    const float toReferenceY = static_cast<float>(kDefaultScreenHeight) / static_cast<float>(screenHeight);
    _file << Verb(event.kind) << ' ' << pointer << ' ' << Coordinate(event.position.x * toReferenceX) << ' '
          << Coordinate(event.position.y * toReferenceY) << "  # frame " << _framesRun << "\n";
}

std::string PlayRecorder::Close() {
    if (_closed)
        return {};
    _closed = true;
    WriteFrames();
    _file.close();
    // Stream errors stick, so this also catches writes that failed earlier.
    if (!_file)
        return "--record: \"" + _path + "\" could not be written whole";
    return {};
}

}  // namespace soiree
