// The player's configuration and pictures folders from the environment and user-dirs.dirs.
#include "platform/user_folders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace orv {
namespace {

// Sets (or, with nullopt, removes) the variables for one case and puts them back afterwards.
class Environment {
 public:
  Environment(std::initializer_list<std::pair<const char*, std::optional<std::string>>> vars) {
    for (const auto& [name, value] : vars) {
      const char* old = std::getenv(name);
      saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
      if (value)
        setenv(name, value->c_str(), 1);
      else
        unsetenv(name);
    }
  }
  ~Environment() {
    for (const auto& [name, value] : saved_) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(UserFolders, ConfigurationAndPicturesFromTheEnvironment) {
  test::TempDir dir;
  // A configuration folder whose user-dirs.dirs names the pictures folder, and one without it.
  dir.Write("named/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
  dir.Write("plain/other", "");
  const std::string named = dir / "named", plain = dir / "plain";
  const auto none = std::nullopt;
  struct Case {
    std::optional<std::string> config, pictures, home;
    std::string wantConfig, wantPictures;
  };
  const Case cases[] = {
      {"/c", none, "/h", "/c", "/h/Pictures"},
      {none, none, "/h", "/h/.config", "/h/Pictures"},
      {"", "", "/h", "/h/.config", "/h/Pictures"},  // set but empty counts as unset
      {named, none, "/h", named, "/h/Bilder"},
      {plain, none, "/h", plain, "/h/Pictures"},
      {named, "/srv/pics", "/h", named, "/srv/pics"},
      {none, "/srv/pics", none, "", "/srv/pics"},
      {none, none, none, "", ""},
  };
  for (const Case& c : cases) {
    Environment env{{"XDG_CONFIG_HOME", c.config}, {"XDG_PICTURES_DIR", c.pictures}, {"HOME", c.home}};
    SCOPED_TRACE(c.config.value_or("(unset)") + " " + c.pictures.value_or("(unset)") + " " + c.home.value_or("(unset)"));
    EXPECT_EQ(UserConfigFolder(), c.wantConfig);
    EXPECT_EQ(UserPicturesFolder(), c.wantPictures);
  }
}

}  // namespace
}  // namespace orv
