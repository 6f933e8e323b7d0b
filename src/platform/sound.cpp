// The silent sound device: used headless and wherever no audio device opens.
#include "platform/sound.h"

namespace orv {

namespace {

class SilentSound : public SoundDevice {
 public:
  void PlayWav(const std::string& path) override { last_ = path; }
  std::string PlayMusic(const std::string&, bool) override { return ""; }
  void FadeOutMusic() override {}
  int CloseAll(std::string& errorText) override {
    errorText.clear();
    return 0;
  }
  std::string LastSound() const override { return last_; }

 private:
  std::string last_;
};

}  // namespace

std::unique_ptr<SoundDevice> MakeSilentSound() { return std::make_unique<SilentSound>(); }

}  // namespace orv
