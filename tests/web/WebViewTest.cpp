// The page's view, natively: for an address, the picture is velmora-render's for the same
// options, byte for byte; the address reads back to the same view, after a drag too; problems
// are told in Edit Surface's words.
#include "PngDecode.h"
#include "RenderRun.h"
#include "TempDir.h"
#include "WebView.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::uint8_t> rgbOf(const std::vector<std::uint8_t>& rgba)
{
    std::vector<std::uint8_t> rgb;
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        rgb.insert(rgb.end(), rgba.begin() + static_cast<std::ptrdiff_t>(i),
                   rgba.begin() + static_cast<std::ptrdiff_t>(i) + 3);
    return rgb;
}

// velmora-render's options for an address: the surface as a file or its own options.
std::vector<std::string> optionsOf(const AddressPairs& pairs, TempDir& dir)
{
    std::vector<std::string> arguments;
    std::string x, y, z, u, v;
    for (const auto& [key, value] : pairs) {
        if (key == "x" || key == "y" || key == "z" || key == "u" || key == "v") {
            (key == "x" ? x : key == "y" ? y : key == "z" ? z : key == "u" ? u : v) = value;
            continue;
        }
        arguments.push_back("--" + key);
        arguments.push_back(value);
    }
    if (!x.empty()) {
        const auto comma = [](const std::string& range, bool high) {
            const std::size_t at = range.find(',');
            return high ? range.substr(at + 1) : range.substr(0, at);
        };
        arguments.insert(arguments.begin(), dir.write("s.vlm", comma(u, false) + "\n" + comma(u, true) + "\n" +
                                                                  comma(v, false) + "\n" + comma(v, true) + "\n" +
                                                                  x + "\n" + y + "\n" + z + "\n"));
    }
    return arguments;
}

void expectVelmoraRendersPicture(WebView& view, int width, int height, const std::string& what)
{
    TempDir dir;
    std::vector<std::string> arguments = optionsOf(view.address(), dir);
    arguments.insert(arguments.end(), {"--size", std::to_string(width) + "x" + std::to_string(height), "-o",
                                       dir.path("r.png")});
    const RenderRun run = runRender(arguments);
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::uint8_t> picture = rgbOf(view.draw(width, height, false));
    EXPECT_TRUE(picture == decode(TempDir::read(dir.path("r.png"))).rgb) << what;
}

TEST(WebView, AnAddressDrawsVelmoraRendersPicture)
{
    const std::vector<AddressPairs> addresses = {
        {},
        {{"hidden", "exact"}, {"grid", "48"}},
        {{"x", "u*cos(v)"}, {"y", "u*sin(v)"}, {"z", "sin(3*u)/3"}, {"u", "0,2"}, {"v", "-3.14159,3.14159"},
         {"grid", "40"}, {"angles", "60,20,10"}, {"shading", "smooth"}, {"color-by", "height"}},
        {{"implicit", "x^4+y^4+z^4-1"}, {"box", "-1.3,1.3,-1.3,1.3,-1.3,1.3"}, {"cells", "31"},
         {"back-color", "200,40,40"}},
        {{"gallery", "boy-surface"}, {"eye", "12"}, {"light", "10,-80,60"}},
    };
    for (const AddressPairs& address : addresses) {
        WebView view;
        EXPECT_TRUE(view.setAddress(address).empty());
        expectVelmoraRendersPicture(view, 160, 120, address.empty() ? "default" : address[0].first);
    }
}

TEST(WebView, ALoadedFileKeepsEveryDigitWhenASettingChanges)
{
    TempDir dir;
    const std::string file = "0\n1\n0\n6.28319\n2*(2+0.5*sin(6.28318530717959*u))*cos(v)\n"
                             "2*(2+0.5*sin(6.28318530717959*u))*sin(v)\n3*cos(6.28318530717959*u)\n";
    WebView view;
    ASSERT_EQ(view.load("long.vlm", file), "");
    ASSERT_EQ(view.set("grid", "64"), "");
    ASSERT_EQ(view.set("eye", "30"), "");
    const RenderRun run = runRender({dir.write("long.vlm", file), "--grid", "64", "--eye", "30", "--size", "160x120",
                                     "-o", dir.path("r.png")});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(rgbOf(view.draw(160, 120, false)) == decode(TempDir::read(dir.path("r.png"))).rgb);
}

TEST(WebView, TheAddressReadsBackToTheSameViewAfterADrag)
{
    WebView view;
    ASSERT_TRUE(view.setAddress({{"gallery", "klein-bottle"}, {"hidden", "exact"}}).empty());
    view.draw(200, 150, false);
    view.press(true);
    view.dragBy(17, -5);
    view.press(false);
    view.dragBy(-9, 4);
    const std::vector<std::uint8_t> dragged = view.draw(200, 150, false);
    std::string angles;
    for (const auto& [key, value] : view.address())
        if (key == "angles")
            angles = value;
    EXPECT_FALSE(angles.empty());
    WebView again;
    EXPECT_TRUE(again.setAddress(view.address()).empty());
    EXPECT_EQ(again.address(), view.address());
    EXPECT_TRUE(again.draw(200, 150, false) == dragged);
    expectVelmoraRendersPicture(view, 200, 150, "dragged");
}

TEST(WebView, ProblemsAreToldAndTheViewKeepsWhatIsSound)
{
    WebView view;
    EXPECT_EQ(view.set("x", "tan(u)"), "x: character 1: the language has no tan: write tg(u)");
    EXPECT_EQ(view.set("u", "2,1"), "u wants LO,HI, two numbers with LO at most HI, not '2,1'");
    EXPECT_EQ(view.set("grid", "0"), "grid wants a whole number from 1 to 4096, not '0'");
    EXPECT_EQ(view.set("implicit", "x+"), "");
    EXPECT_EQ(view.set("implicit", "sin(x"), "");
    EXPECT_NE(view.set("implicit", "tan(x)"), "");
    EXPECT_EQ(view.valueOf("implicit"), "tan(x)") << "the text typed stays, marked";
    EXPECT_NE(view.problemOf("implicit"), "");
    const std::vector<std::string> problems = view.setAddress({{"z", "u+"}, {"y", "tan(v)"}, {"grid", "x"}});
    ASSERT_EQ(problems.size(), 2u) << (problems.empty() ? "" : problems[0]);
    EXPECT_EQ(problems[0], "y: character 1: the language has no tan: write tg(v)") << "in the address's order";
    EXPECT_EQ(problems[1], "grid wants a whole number from 1 to 4096, not 'x'");
}

TEST(WebView, AFileLoadsWithItsOwnViewAndSavesAsItsKind)
{
    TempDir dir;
    WebView view;
    EXPECT_EQ(view.load("cone.vlm", "0\n1\n0\n6.28\nu*cos(v)\nu*sin(v)\nu\n"), "");
    EXPECT_EQ(view.valueOf("z"), "u");
    EXPECT_EQ(view.fileExtension(), "vlm");
    EXPECT_EQ(view.fileBytes(), "0\r\n1\r\n0\r\n6.28\r\nu*cos(v)\r\nu*sin(v)\r\nu\r\n");
    EXPECT_NE(view.load("bad.vlm", "0\n1\n"), "");
    EXPECT_EQ(view.load("huge.vlm", std::string((1 << 20) + 1, '1')),
              "Not a surface file: it is larger than 1 MiB. huge.vlm");
    EXPECT_EQ(view.valueOf("z"), "u") << "a bad file changes nothing";
}

}  // namespace
