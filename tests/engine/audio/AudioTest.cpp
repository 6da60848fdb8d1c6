/*
 * Checks the silent and the mixer audio backends, the rule that decides whether a machine has
 * sound output, and the swapping of the installed backend. Fixture tests need no sound files of
 * their own: the same half-second tone is written as WAV, MP3 and Ogg Vorbis into a temporary
 * folder before each one. A log capture then starts, so a test can count the error lines its own
 * requests cause. The silent backend is judged by the state it records, the mixer by decoding the
 * files through SDL's dummy driver.
 */
#include "engine/audio/AudioEngine.h"

#include <gtest/gtest.h>
#include <lame/lame.h>
#include <unistd.h>
#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <numbers>
#include <optional>
#include <vector>

#include "engine/audio/MixerAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/audio/SoundOutput.h"
#include "engine/core/Log.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TempDir.h"

namespace {

constexpr int kRate = 44100;
constexpr double kSeconds = 0.5;

// Half a second of a 440 Hz sine as mono 16-bit samples: 44100 * 0.5 gives 22050 of them. The peak
// of 8000 stays far below the 32767 limit, so nothing clips.
std::vector<int16_t> tone() {
    std::vector<int16_t> pcm(static_cast<size_t>(kRate * kSeconds));
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = static_cast<int16_t>(8000 * std::sin(2 * std::numbers::pi * 440 * i / kRate));
    return pcm;
}

// ASSERT_NE returns from this helper only, which is why the helper must be void; the caller
// carries on. When SetUp is the caller, googletest still skips the test body after such a fatal
// failure.
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

void writeWav(const std::string& path) {
    auto pcm = tone();
    uint32_t data = static_cast<uint32_t>(pcm.size() * 2);
    std::vector<uint8_t> out;
    // Bytes are pushed lowest first, as RIFF wants, whatever the host's byte order: 44136 (0xAC68)
    // becomes 68 AC 00 00.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    // The RIFF size leaves out its own 8-byte head: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data head make 36, plus 44100 bytes of samples.
    u32(36 + data);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);
    u16(1);
    u32(kRate);
    // Bytes per second follow from one channel of two-byte samples; they must change together with
    // the channel count and the sample width.
    u32(kRate * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(data);
    for (int16_t s : pcm)
        u16(static_cast<uint16_t>(s));
    writeBytes(path, out);
}

void writeMp3(const std::string& path) {
    auto pcm = tone();
    lame_global_flags* gf = lame_init();
    lame_set_in_samplerate(gf, kRate);
    lame_set_num_channels(gf, 1);
    lame_set_mode(gf, MONO);
    lame_set_brate(gf, 64);
    ASSERT_EQ(lame_init_params(gf), 0);
    // Sized for the worst case before encoding: 22050 samples give 51300 bytes, and the vector is
    // cut to the bytes really written at the end.
    std::vector<uint8_t> out(pcm.size() * 2 + 7200);
    int n = lame_encode_buffer(gf, pcm.data(), pcm.data(), static_cast<int>(pcm.size()), out.data(),
                               static_cast<int>(out.size()));
    ASSERT_GE(n, 0);
    // The encoder still holds samples after the first call; the flush appends them behind the n
    // bytes already written, with only the remaining room offered to it.
    int m = lame_encode_flush(gf, out.data() + n, static_cast<int>(out.size()) - n);
    ASSERT_GE(m, 0);
    lame_close(gf);
    out.resize(static_cast<size_t>(n + m));
    writeBytes(path, out);
}

void writeOgg(const std::string& path) {
    auto pcm = tone();
    vorbis_info vi;
    vorbis_info_init(&vi);
    ASSERT_EQ(vorbis_encode_init_vbr(&vi, 1, kRate, 0.3f), 0);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    // The serial number only has to tell streams in one file apart, and there is a single stream
    // here.
    ogg_stream_init(&os, 7);
    std::vector<uint8_t> out;
    ogg_page page;
    // Moves finished pages into out. Without flush, a page comes out only once libogg has gathered
    // enough data for it; with flush, whatever is waiting is forced out.
    auto drain = [&](bool flush) {
        while (flush ? ogg_stream_flush(&os, &page) : ogg_stream_pageout(&os, &page)) {
            for (long i = 0; i < page.header_len; ++i)
                out.push_back(page.header[i]);
            for (long i = 0; i < page.body_len; ++i)
                out.push_back(page.body[i]);
        }
    };
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    // The three headers are flushed so that the audio packets start on a fresh page, as Vorbis in
    // Ogg requires.
    drain(true);
    // Takes every block the encoder can form so far through analysis and bitrate management into
    // packets, then pages. It has to run after each vorbis_analysis_wrote call.
    auto encode = [&] {
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                drain(false);
            }
        }
    };
    float** buffer = vorbis_analysis_buffer(&vd, static_cast<int>(pcm.size()));
    for (size_t i = 0; i < pcm.size(); ++i)
        buffer[0][i] = pcm[i] / 32768.0f;
    vorbis_analysis_wrote(&vd, static_cast<int>(pcm.size()));
    encode();
    // Zero samples mark the end of the input; the encode call after it collects the last blocks,
    // and the final drain writes out the partly filled page.
    vorbis_analysis_wrote(&vd, 0);
    encode();
    drain(true);
    // Cleared in reverse order of set-up: the block and the encoder state refer to vi, so vi goes
    // last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    writeBytes(path, out);
}

class AudioTest : public ::testing::Test {
protected:
    // The capture starts last, so it sees only lines logged after the files are written. emplace
    // builds it in place, which it needs: its log sink holds a pointer to the object, and it can
    // be neither copied nor moved.
    void SetUp() override {
        tempDir.emplace("orvel-audio");
        ASSERT_TRUE(tempDir->ok());
        dir = tempDir->path();
        writeWav(path("tone.wav"));
        writeMp3(path("tone.mp3"));
        writeOgg(path("tone.ogg"));
        errors.emplace(eng::LogLevel::Error);
    }
    void TearDown() override {
        errors.reset();
        tempDir.reset();
    }
    std::string path(const std::string& name) const { return (dir / name).string(); }

    std::optional<testkit::TempDir> tempDir;
    std::filesystem::path dir;
    std::optional<testkit::LogCapture> errors;
};

}  // namespace

TEST_F(AudioTest, SilentBackendKeepsTheStateOfMusicAndEffects) {
    eng::SilentAudio a;
    a.playMusic(path("tone.mp3"));
    EXPECT_TRUE(a.isMusicPlaying());
    EXPECT_TRUE(a.isMusicLooping());
    a.pauseMusic();
    EXPECT_FALSE(a.isMusicPlaying());
    a.resumeMusic();
    EXPECT_TRUE(a.isMusicPlaying());
    a.playMusic(path("tone.ogg"), false);
    EXPECT_EQ(a.getMusic(), path("tone.ogg"));
    EXPECT_FALSE(a.isMusicLooping());
    a.stopMusic();
    EXPECT_FALSE(a.isMusicPlaying());

    EXPECT_GT(a.playEffect(path("tone.wav"), false, 1.5f, -0.5f, 0.25f), 0);
    ASSERT_EQ(a.getPlayedEffects().size(), 1u);
    EXPECT_FLOAT_EQ(a.getPlayedEffects()[0].pitch, 1.5f);
    EXPECT_FLOAT_EQ(a.getPlayedEffects()[0].pan, -0.5f);
    EXPECT_FLOAT_EQ(a.getPlayedEffects()[0].gain, 0.25f);
    a.pauseAll();
    // The 0 returned means nothing was started, and the dropped effect is not remembered either:
    // the list still has one entry after resumeAll.
    EXPECT_EQ(a.playEffect(path("tone.wav")), 0);  // dropped while away
    a.resumeAll();
    EXPECT_EQ(a.getPlayedEffects().size(), 1u);

    a.preloadEffect(path("tone.wav"));
    EXPECT_EQ(a.getPreloaded().count(path("tone.wav")), 1u);
    a.unloadEffect(path("tone.wav"));
    EXPECT_TRUE(a.getPreloaded().empty());

    EXPECT_EQ(a.playEffect("se/none.mp3"), 0);
    a.playEffect("se/none.mp3");
    a.preloadEffect("se/none.mp3");
    // Three requests for the same missing name, two plays and a preload, give a single error line;
    // the count also shows that nothing earlier in the test logged an error.
    EXPECT_EQ(errors->count(), 1u);
}

TEST(SoundOutputTest, OnlyAMachineWithNothingToPlayOnIsSilent) {
    struct Case {
        const char* what;
        // No value stands for a card list that does not exist, which differs from a list that says
        // there are no cards.
        std::optional<std::string> cards;
        bool socket, chosen, onLinux, expected;
    };
    const std::string none = "--- no soundcards ---\n";
    const std::string one =
        " 0 [PCH            ]: HDA-Intel - HDA Intel PCH\n"
        "                      HDA Intel PCH at 0xf7f10000 irq 31\n";
    // On Linux a card, a sound server socket or a driver chosen by hand is each enough for output;
    // elsewhere output is assumed even with none of them.
    const Case cases[] = {
        {"no sound driver at all", std::nullopt, false, false, true, false},
        {"a driver without cards", none, false, false, true, false},
        {"a card", one, false, false, true, true},
        {"a sound server without cards", none, true, false, true, true},
        {"a driver chosen by hand", std::nullopt, false, true, true, true},
        {"not Linux", std::nullopt, false, false, false, true},
    };
    for (const Case& c : cases) {
        eng::SoundEnvironment env{c.cards, c.socket, c.chosen, c.onLinux};
        EXPECT_EQ(eng::hasSoundOutput(env), c.expected) << c.what;
    }
}

TEST_F(AudioTest, InstalledBackendIsSilentUntilReplaced) {
    EXPECT_STREQ(eng::audio().name(), "silent");
    auto old = eng::setAudioEngine(std::make_unique<eng::SilentAudio>());
    ASSERT_NE(old, nullptr);
    // Installing null must not leave audio() without an engine: the name is still "silent"
    // afterwards.
    eng::setAudioEngine(nullptr);
    EXPECT_STREQ(eng::audio().name(), "silent");
}

TEST_F(AudioTest, MixerDecodesWavOggAndMp3AndPlaysThem) {
    // Must come before create(), since SDL reads this variable when it opens the audio device; the
    // dummy driver needs no sound hardware.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto mixer = eng::MixerAudio::create();
    ASSERT_NE(mixer, nullptr) << "the dummy audio driver always opens";
    for (const char* name : {"tone.wav", "tone.ogg", "tone.mp3"}) {
        std::string file = path(name);
        double seconds = mixer->effectSeconds(file);
        EXPECT_NEAR(seconds, kSeconds, 0.08) << name;  // MP3 adds encoder padding
        // Compared with the measured length rather than kSeconds, so encoder padding cancels out:
        // at pitch 2 a file of 0.54 s must last about 0.27 s.
        EXPECT_NEAR(mixer->effectSeconds(file, 2.0f), seconds / 2, 0.01) << name;
        int id = mixer->playEffect(file, false, 1.0f, 0.7f, 0.5f);
        EXPECT_GT(id, 0) << name;
        mixer->stopEffect(id);

        mixer->playMusic(file);
        EXPECT_TRUE(mixer->isMusicPlaying()) << name;
        mixer->pauseMusic();
        EXPECT_FALSE(mixer->isMusicPlaying()) << name;
        mixer->resumeMusic();
        EXPECT_TRUE(mixer->isMusicPlaying()) << name;
    }
    mixer->stopMusic();
    EXPECT_FALSE(mixer->isMusicPlaying());
    mixer->unloadEffect(path("tone.wav"));
    EXPECT_GT(mixer->effectSeconds(path("tone.wav")), 0);  // loads again on demand

    // Missing files: silence, one line each.
    EXPECT_EQ(mixer->playEffect("se/missing-for-mixer.mp3"), 0);
    EXPECT_EQ(mixer->playEffect("se/missing-for-mixer.mp3"), 0);
    mixer->playMusic("bgm/missing-for-mixer.mp3");
    EXPECT_FALSE(mixer->isMusicPlaying());
    // One line for the effect, though it was asked for twice, and one for the music. The assertion
    // is fatal because lines()[0] is read next.
    ASSERT_EQ(errors->count(), 2u);
    EXPECT_NE(errors->lines()[0].find("se/missing-for-mixer.mp3"), std::string::npos);
}
