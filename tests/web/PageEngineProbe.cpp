// The page's engine from the command line, for the test that runs one table of asks through
// every front: page_engine_probe OUT.rgb WIDTH HEIGHT [KEY=VALUE ...] sets the address and
// writes the picture's RGB bytes to OUT.rgb (status 0), or prints its problems, one a line
// (status 2).
#include "WebView.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::cerr << "usage: page_engine_probe OUT.rgb WIDTH HEIGHT [KEY=VALUE ...]\n";
        return 2;
    }
    AddressPairs pairs;
    for (int i = 4; i < argc; ++i) {
        const std::string pair = argv[i];
        const std::size_t equals = pair.find('=');
        pairs.emplace_back(pair.substr(0, equals), equals == std::string::npos ? "" : pair.substr(equals + 1));
    }
    WebView view;
    const std::vector<std::string> problems = view.setAddress(pairs);
    if (!problems.empty()) {
        for (const std::string& problem : problems)
            std::cout << problem << "\n";
        return 2;
    }
    const int width = std::stoi(argv[2]), height = std::stoi(argv[3]);
    const std::vector<std::uint8_t>& rgba = view.draw(width, height, false);
    std::ofstream out(argv[1], std::ios::binary);
    for (std::size_t i = 0; i < rgba.size(); i += 4)
        out.write(reinterpret_cast<const char*>(&rgba[i]), 3);
    return out ? 0 : 1;
}
