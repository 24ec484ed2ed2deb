// The least that a standard C++ program spends on a long brand: it reads the word into a
// string, keeps the car's own copy of it and writes that copy.
#include <iostream>
#include <string>

int main()
{
    std::ios::sync_with_stdio(false); // as kalmiro does
    std::string brand;
    std::cin >> brand;
    const std::string copy = brand;
    std::cout << copy << std::endl;
}
