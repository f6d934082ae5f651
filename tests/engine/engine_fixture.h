/*
 * Builds an engine before each test and takes it down afterwards, along with any temporary files.
 * Time moves only when the test calls Step, by default in frames of 1/60 s. A test with files of
 * its own calls UseTempResources first, which points the resource root at a new directory;
 * WriteResource and WriteWav then write there.
 */
#pragma once
// A headless engine per test, with helpers to build canvases and to write resources.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/canvas.h"
#include "engine/core/resources.h"
#include "engine/engine.h"

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::EngineOptions o;
    o.headless = true;
    engine = std::make_unique<eng::Engine>(o);
    ASSERT_TRUE(engine->Ok()) << engine->Error();
  }
  void TearDown() override {
    // The engine goes first, while the resources it was using still exist.
    engine.reset();
    eng::SetResourceRoot(DUNGEON_RESOURCE_DIR);
    // Empty unless the test called UseTempResources, so there is nothing to remove otherwise.
    if (!tempRoot.empty()) std::filesystem::remove_all(tempRoot);
  }

  void Step(int frames = 1, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) engine->Step(dt);
  }

  // A top-level canvas (with its raycaster) in the scene.
  eng::Node* MakeCanvas(const char* name = "canvas", int sortOrder = 0) {
    auto n = eng::Node::Create(name);
    n->AddComponent<eng::Canvas>()->sortOrder = sortOrder;
    n->AddComponent<eng::GraphicRaycaster>();
    return eng::CurrentScene().Add(n);
  }

  // Resources of this test only: files written under a fresh root.
  void UseTempResources() {
    // Process id and test name keep tests that run at the same time apart.
    tempRoot = std::filesystem::temp_directory_path() /
               ("dungeon-engine-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(tempRoot);
    std::filesystem::create_directories(tempRoot);
    eng::SetResourceRoot(tempRoot);
  }
  void WriteResource(const std::string& path, const std::string& text) {
    // Needs UseTempResources before it: with an empty tempRoot the file would land relative to the
    // working directory.
    auto file = tempRoot / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // A mono 16-bit WAV of that many seconds of silence.
  void WriteWav(const std::string& path, float seconds, int rate = 8000);

  std::unique_ptr<eng::Engine> engine;
  std::filesystem::path tempRoot;
};

inline void EngineTest::WriteWav(const std::string& path, float seconds, int rate) {
  auto samples = static_cast<uint32_t>(seconds * static_cast<float>(rate));
  // Two zero bytes per sample: half a second at 8000 Hz is 4000 samples, or 8000 bytes.
  std::string data(samples * 2, '\0');
  // WAV numbers are little-endian, so the lowest byte goes first.
  auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
  auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the format chunk and 8
  // for the data header make 36, plus the samples.
  std::string wav = "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) +
                    u32(static_cast<uint32_t>(rate)) + u32(static_cast<uint32_t>(rate) * 2) + u16(2) + u16(16) + "data" +
                    u32(static_cast<uint32_t>(data.size())) + data;
  WriteResource(path, wav);
}
