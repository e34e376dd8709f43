// The page's script keeps one audio context and the buffers by clip id; samples are read straight from the module's
// memory on a clip's first play. Each play is a buffer source through a gain node, which the browser mixes.
#include "platform/web/WebAudioDevice.h"

#include <algorithm>

#include <emscripten/emscripten.h>

// clang-format off
EM_JS(int, corvalen_audio_prepare, (), {
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) {
        return 0;
    }
    var audio = { context: null, buffers: new Map() };
    Module.corvalenAudio = audio;
    var events = ["touchend", "mousedown", "keydown", "pointerup"];
    var start = function () {
        // One handler serves all four events. The context is made inside the gesture, and if
        // making it throws, the listeners stay so that the next gesture tries again.
        if (!audio.context) {
            try {
                audio.context = new Context();
            } catch (error) {
                return;
            }
        }
        // resume() finishes later, so the state is not yet known here. The listeners are removed
        // only when a later gesture finds the context already running.
        if (audio.context.state !== "running") {
            audio.context.resume();
            return;
        }
        events.forEach(function (name) { window.removeEventListener(name, start, true); });
    };
    events.forEach(function (name) { window.addEventListener(name, start, true); });
    return 1;
});

EM_JS(void, corvalen_audio_play, (int id, const float* samples, int count, int channels, int rate, float volume), {
    var audio = Module.corvalenAudio;
    if (!audio || !audio.context || audio.context.state !== "running") {
        return;
    }
    var buffer = audio.buffers.get(id);
    if (!buffer) {
        // count covers all channels together: 88200 samples in 2 channels make 44100 frames. A
        // leftover partial frame is dropped.
        var frames = Math.floor(count / channels);
        buffer = audio.context.createBuffer(channels, frames, rate);
        // The pointer arrives as a byte address and HEAPF32 is indexed in 4-byte floats, so
        // address 4096 becomes index 1024.
        var first = samples >> 2;
        for (var c = 0; c < channels; ++c) {
            var data = buffer.getChannelData(c);
            for (var f = 0; f < frames; ++f) {
                // Interleaved samples are split into one array per channel: in stereo, frame 3 of
                // channel 1 is sample 3 * 2 + 1 = 7.
                data[f] = HEAPF32[first + f * channels + c];
            }
        }
        audio.buffers.set(id, buffer);
    }
    var source = audio.context.createBufferSource();
    source.buffer = buffer;
    var gain = audio.context.createGain();
    gain.gain.value = volume;
    source.connect(gain);
    gain.connect(audio.context.destination);
    source.start();
});
// clang-format on

namespace corvalen::platform {

WebAudioDevice::WebAudioDevice() : available_(corvalen_audio_prepare() != 0) {}

void WebAudioDevice::Play(std::shared_ptr<const AudioClip> clip, float volume) {
    if (!available_ || clip == nullptr || clip->Samples().empty()) {
        return;
    }
    auto found = clips_.find(clip.get());
    if (found == clips_.end()) {
        // The id is kept even when the script drops this play. The buffer lookup then misses on
        // the next play, and the samples are copied at that point.
        found = clips_.emplace(clip.get(), Kept{clip, nextId_++}).first;
    }
    corvalen_audio_play(found->second.id, clip->Samples().data(), static_cast<int>(clip->Samples().size()),
                        clip->Channels(), clip->SampleRate(), std::clamp(volume, 0.0f, 1.0f));
}

}  // namespace corvalen::platform
