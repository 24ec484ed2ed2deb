// The least that a standard C++ program spends on a whole scripted run: it reads the five
// answers with >> and writes the same lines with std::cout, each line flushed as kalmiro
// flushes it.
#include "whole_run.h"

#include <iostream>
#include <string>
#include <string_view>

int main()
{
    std::ios::sync_with_stdio(false); // as kalmiro does
    std::string answer;
    for (int i = 0; i < 5; ++i) {
        std::cin >> answer;
    }
    std::string_view rest(whole_run, sizeof whole_run - 1);
    while (!rest.empty()) {
        const auto feed = rest.find('\n');
        const auto length = feed == std::string_view::npos ? rest.size() : feed + 1;
        std::cout << rest.substr(0, length) << std::flush;
        rest.remove_prefix(length);
    }
}
