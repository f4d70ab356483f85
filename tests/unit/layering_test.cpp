// The layers of the stand-ins, read from their sources' includes: the desktop and the shared text
// code stand on nothing else, the native views (appkit) stand below the application framework and
// the plug-in kit, and no stand-in includes the system.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The quoted includes of every source file in a folder of the repository.
std::vector<std::pair<std::string, std::string>> IncludesIn(const std::string& folder) {
  std::vector<std::pair<std::string, std::string>> found;
  for (const auto& entry : fs::directory_iterator(fs::path(VANTREL_SOURCE_DIR) / folder)) {
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      const std::string directive = "#include \"";
      if (line.rfind(directive, 0) != 0) continue;
      const size_t end = line.find('"', directive.size());
      if (end == std::string::npos) continue;
      found.emplace_back(entry.path().filename().string(),
                         line.substr(directive.size(), end - directive.size()));
    }
  }
  return found;
}

TEST(Layering, StandInsIncludeOnlyTheLayersBelowThem) {
  const std::vector<std::string> system = {"engine/", "menus/", "inspector/", "app/"};
  struct Case {
    std::string folder;
    std::vector<std::string> forbidden;  // beside the system, which no stand-in includes
  };
  const std::string appkit = "platform/appkit/", framework = "platform/framework/",
                    kit = "platform/kit/", applescript = "platform/applescript/",
                    layoutapp = "platform/layoutapp/", pcre = "platform/pcre/",
                    text = "platform/text/", desk = "platform/desk/";
  const Case cases[] = {
      {"platform/desk", {appkit, framework, kit, applescript, layoutapp, pcre, text}},
      {"platform/text", {appkit, framework, kit, applescript, layoutapp, pcre, desk}},
      {"platform/appkit", {framework, kit, applescript, layoutapp}},
      {"platform/framework", {kit}},
      {"platform/applescript", {}},
      {"platform/kit", {}},
      {"platform/layoutapp", {}},
      {"platform/pcre", {}},
  };
  for (const Case& c : cases) {
    const auto includes = IncludesIn(c.folder);
    EXPECT_FALSE(includes.empty()) << c.folder;
    for (const auto& [file, header] : includes) {
      for (const std::vector<std::string>* list : {&system, &c.forbidden})
        for (const std::string& prefix : *list)
          EXPECT_NE(header.rfind(prefix, 0), 0u)
              << c.folder << "/" << file << " includes " << header;
    }
  }
}

}  // namespace
