/*
 * Feeds small shader texts through the source conversion and compares the whole result, so a lost
 * or added newline fails too. Desktop text comes back as it was; for ES the desktop version line
 * is swapped for an ES header, and text without that line is left alone.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/client/ShaderSource.h"

namespace {

using Api = ShaderSource::Api;

struct ShaderCase {
  const char* name;
  Api api;
  const char* source;
  const char* expected;
};

class ShaderSourceTest : public testing::TestWithParam<ShaderCase> {};

TEST_P(ShaderSourceTest, BecomesWhatTheApiCompiles) {
  EXPECT_EQ(ShaderSource::For(GetParam().api, GetParam().source), GetParam().expected);
}

// For ES the matched line gives way to three lines, version and two precisions, and whatever stood
// behind the version goes with it, as "// lit" does. The header ends in a newline even where the
// source had none.
INSTANTIATE_TEST_SUITE_P(
    Sources, ShaderSourceTest,
    testing::Values(
        ShaderCase{"DesktopUnchanged", Api::Desktop, "#version 330 core\nvoid main() {}\n",
                   "#version 330 core\nvoid main() {}\n"},
        ShaderCase{"EsVersionAndPrecision", Api::Es, "#version 330 core\nout vec4 c;\n",
                   "#version 300 es\nprecision highp float;\nprecision highp int;\nout vec4 c;\n"},
        ShaderCase{"EsDropsTheRestOfTheLine", Api::Es, "#version 330 core // lit\nint x;\n",
                   "#version 300 es\nprecision highp float;\nprecision highp int;\nint x;\n"},
        ShaderCase{"EsVersionLineAlone", Api::Es, "#version 330 core",
                   "#version 300 es\nprecision highp float;\nprecision highp int;\n"},
        ShaderCase{"EsWithoutTheLineUnchanged", Api::Es, "void main() {}\n", "void main() {}\n"},
        ShaderCase{"EsOtherVersionUnchanged", Api::Es, "#version 300 es\nint y;\n",
                   "#version 300 es\nint y;\n"}),
    [](const testing::TestParamInfo<ShaderCase>& param) { return std::string(param.param.name); });

// STREQ compares the characters; EXPECT_EQ on two C strings would compare their addresses.
TEST(ShaderSourceImGuiTest, GetsTheVersionLineOfItsApi) {
  EXPECT_STREQ(ShaderSource::ImGuiVersion(Api::Desktop), "#version 330 core");
  EXPECT_STREQ(ShaderSource::ImGuiVersion(Api::Es), "#version 300 es");
}

}  // namespace
