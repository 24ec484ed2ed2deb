#include "samochod.h"

#include <iostream>
#include <string_view>

namespace {

// The program's own lines, in the order a run shows them.
namespace tekst {
constexpr std::string_view baner = "\n\033[1;34;40m===== KALMIRO =====\033[0m";
constexpr std::string_view zakonczenie = "\nNaciśnij ENTER, aby zakończyć...";
} // namespace tekst

// How much of the last answer's line the closing step drops before it waits, so that
// a pasted flood cannot keep the program from ending.
constexpr std::streamsize limit_odrzucanych = 256;

// Drops the rest of the last answer's line, then waits for one more byte (at a terminal:
// ENTER). At end of input both return at once.
void czekaj_na_enter()
{
    std::cout << tekst::zakonczenie << std::endl;
    std::cin.ignore(limit_odrzucanych, '\n');
    std::cin.get();
}

} // namespace

int main()
{
    std::cout << tekst::baner << std::endl;

    const Samochod volvo{"Volvo", "XC90", "Czerwony", 2.5, 14.0};
    const Samochod peugeot{"Peugeot", "308", "Czarny", 3.0, 5.9};
    const Samochod toyota{"Toyota", "Land Cruiser", "Niebieski", 11.9, 18.2};
    const Samochod seat{"Seat", "Ibiza", "Czerwony", 9.7, 8.0};
    volvo.czy_ekologiczny();
    peugeot.czy_ekologiczny();
    toyota.czy_ekologiczny();
    seat.czy_ekologiczny();

    czekaj_na_enter();
    return 0;
}
