/*
 * Checks one table of links at two levels: the functions that split off a scheme and build the
 * opener's argument list, and the game call that opens a link or logs a refusal. Both tests walk
 * kLinks, so a row added there is checked at both levels. The second test reads the opened links
 * back from RecordingAppSettings and the refusals from the world's log.
 */
#include "engine/services/link_opening.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/services/application.hpp"
#include "engine/services/recording_app_settings.hpp"
#include "engine/services/services.hpp"
#include "support/world_fixture.hpp"

namespace hive {
namespace {

struct LinkCase {
  const char* url;
  const char* scheme;
  bool opens;
};

// Only a plain https link reaches the opener; the rest stay in the game, and a refusal names the scheme.
const LinkCase kLinks[] = {
    {"https://stackhive.example.com/privacy", "https", true},
    {"HTTPS://stackhive.example.com/a?b=c&d=e", "https", true},
    {"http://stackhive.example.com/privacy", "http", false},
    {"file:///etc/passwd", "file", false},
    {"javascript:alert(1)", "javascript", false},
    {"-https://stackhive.example.com", "-https", false},
    {"stackhive.example.com/privacy", "", false},
    {"https:stackhive.example.com", "https", false},
    {"https://", "https", false},
    {"https://example.com/a b", "https", false},
    {"https://example.com/a\n--new-window", "https", false},
    {"https://example.com/$(reboot);`id`", "https", true},
};

TEST(LinkOpeningTest, TheOpenerGetsTheLinkAsOneArgumentAndOnlyForHttps) {
  for (const LinkCase& c : kLinks) {
    SCOPED_TRACE(c.url);
    EXPECT_EQ(LinkScheme(c.url), c.scheme);
    const std::vector<std::string> argv = OpenerArgv(c.url);
    if (c.opens) {
      // Shell characters stay inside the one argument: nothing reads them as a shell would.
      EXPECT_EQ(argv, (std::vector<std::string>{"xdg-open", c.url}));
    } else {
      EXPECT_TRUE(argv.empty());
    }
  }
}

class OpenUrlTest : public test::WorldFixture {};

TEST_F(OpenUrlTest, TheGameOpensHttpsLinksAndRefusesOthersWithAWarningNamingTheScheme) {
  auto& app = dynamic_cast<RecordingAppSettings&>(*world().services().app);
  for (const LinkCase& c : kLinks) {
    SCOPED_TRACE(c.url);
    // A refused row's warning would otherwise still be the last entry when the next row opens
    // without one.
    world().log().Clear();
    Application::OpenURL(c.url);
    // Each row expects at most its own link, so the call must hand over just what was opened since
    // the last one.
    const std::vector<std::string> opened = app.TakeNewUrls();
    EXPECT_EQ(opened, c.opens ? std::vector<std::string>{c.url} : std::vector<std::string>{});
    const bool warned = !world().log().entries().empty() && world().log().entries().back().level == LogLevel::Warning;
    EXPECT_EQ(warned, !c.opens);
    if (!c.opens && std::string(c.scheme) != "https") {
      EXPECT_TRUE(LogContains("scheme '" + std::string(c.scheme) + "'"));
    }
  }
}

}  // namespace
}  // namespace hive
