// The mixer is opened with exactly the format asked for, so SDL converts for hardware that wants another and the
// clips need converting only once, here.
#include "platform/sdl/SdlAudioDevice.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <cmath>
#include <cstdio>
#include <string>

#if defined(__unix__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/base/Log.h"
#include "platform/gles/PcmConverter.h"

namespace corvalen::platform {

namespace {

// Sound libraries probed for an output (ALSA above all) print their own complaints when there is none; the one
// line this device logs says what happened, so their chatter is kept off the terminal while the device opens.
class QuietStandardError {
public:
    QuietStandardError() {
#if defined(__unix__)
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int sink = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && sink >= 0) {
            dup2(sink, STDERR_FILENO);
        }
        if (sink >= 0) {
            close(sink);
        }
#endif
    }
    ~QuietStandardError() {
#if defined(__unix__)
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
        }
#endif
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

private:
    int saved_ = -1;
};

}  // namespace

SdlAudioDevice::SdlAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Write(std::string("no sound: the audio system could not start (") + SDL_GetError() +
                   "); the game goes on silently");
        return;
    }
    audioStarted_ = true;
    int opened = 0;
    {
        QuietStandardError quiet;
        opened = Mix_OpenAudioDevice(SampleRate, AUDIO_S16SYS, Channels, 1024, nullptr, 0);
    }
    if (opened != 0) {
        Log::Write(std::string("no sound: no audio output could be opened (") + Mix_GetError() +
                   "); the game goes on silently");
        return;
    }
    Mix_AllocateChannels(Voices);
    open_ = true;
}

SdlAudioDevice::~SdlAudioDevice() {
    if (open_) {
        Mix_HaltChannel(-1);
        for (auto& [clip, converted] : chunks_) {
            Mix_FreeChunk(converted->chunk);
        }
        Mix_CloseAudio();
    }
    if (audioStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

Mix_Chunk* SdlAudioDevice::ChunkOf(const std::shared_ptr<const AudioClip>& clip) {
    if (const auto found = chunks_.find(clip.get()); found != chunks_.end()) {
        return found->second->chunk;
    }
    auto converted = std::make_unique<Converted>();
    converted->clip = clip;
    converted->samples = PcmConverter::ToDevice(*clip, SampleRate, Channels);
    if (!converted->samples.empty()) {
        converted->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(converted->samples.data()),
                                             static_cast<Uint32>(converted->samples.size() * sizeof(std::int16_t)));
    }
    Mix_Chunk* chunk = converted->chunk;
    chunks_.emplace(clip.get(), std::move(converted));
    return chunk;
}

void SdlAudioDevice::Play(std::shared_ptr<const AudioClip> clip, float volume) {
    if (!open_ || clip == nullptr) {
        return;
    }
    Mix_Chunk* chunk = ChunkOf(clip);
    const int voice = Mix_GroupAvailable(-1);
    if (chunk == nullptr || voice < 0) {
        return;
    }
    const float level = std::isfinite(volume) ? (volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume)) : 0.0f;
    // The voice's volume is set before it starts, so no sample goes out at the previous play's level.
    Mix_Volume(voice, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
    Mix_PlayChannel(voice, chunk, 0);
}

}  // namespace corvalen::platform
