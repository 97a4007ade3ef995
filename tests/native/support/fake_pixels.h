#pragma once
// Screen pixels for tests: colours the test sets by point, and a hook that runs at each sample.
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include "platform/pixels.h"

namespace tavrin::testing {

// Every point shows `fill` unless `colors` names it; a point in `off_screen` answers nullopt,
// as does every point while `failing` is set. `on_sample` runs before each answer (a test can
// change the world there, e.g. stop the picker mid-pick). Safe from any thread.
class FakePixels final : public platform::PixelSampler {
 public:
  struct World {
    std::mutex mutex;
    std::optional<platform::Rgb> fill = platform::Rgb{0x10, 0x20, 0x30};
    std::map<std::pair<int, int>, platform::Rgb> colors;
    bool failing = false;
    int samples = 0;
    std::function<void(platform::Point)> on_sample;
  };

  explicit FakePixels(std::shared_ptr<World> world) : world_(std::move(world)) {}

  std::optional<platform::Rgb> sample(platform::Point p) override {
    std::function<void(platform::Point)> hook;
    {
      std::lock_guard lock(world_->mutex);
      ++world_->samples;
      hook = world_->on_sample;
    }
    if (hook) hook(p);
    std::lock_guard lock(world_->mutex);
    if (world_->failing) return std::nullopt;
    const auto it = world_->colors.find({p.x, p.y});
    if (it != world_->colors.end()) return it->second;
    return world_->fill;
  }

 private:
  std::shared_ptr<World> world_;
};

// Hands each opened sampler the shared world.
class FakePixelSamplers final : public platform::PixelSamplers {
 public:
  std::shared_ptr<FakePixels::World> world = std::make_shared<FakePixels::World>();
  int opened = 0;

  std::unique_ptr<platform::PixelSampler> open() override {
    ++opened;
    return std::make_unique<FakePixels>(world);
  }
  int samples() {
    std::lock_guard lock(world->mutex);
    return world->samples;
  }
};

}  // namespace tavrin::testing
