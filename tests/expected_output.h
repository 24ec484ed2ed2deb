#ifndef KALMIRO_TESTS_EXPECTED_OUTPUT_H
#define KALMIRO_TESTS_EXPECTED_OUTPUT_H

// What kalmiro must write, byte for byte, kept apart from the program's own texts so that
// a changed byte there fails the tests.

#include <string>
#include <string_view>

namespace expected {

inline std::string car_line(std::string_view marka, std::string_view model, std::string_view kolor)
{
    std::string line = "\n\nDane samochodu: \033[1;36;40m";
    line.append(marka).append(" ").append(model).append(" ").append(kolor).append("\033[0m.\n");
    return line;
}

inline const std::string both_low =
    "Rewelacja! Ten model jest ekologiczny zarówno w mieście, jak i na autostradzie!\n";
inline const std::string town_only = "Ten model jest idealny na jazdę po mieście. Mało spala!\n";
inline const std::string highway_only =
    "Ten model jest ekologiczny podczas dużych prędkości na autostradzie!\n";
inline const std::string neither =
    "Tragedia! Ten model NIE jest ekologiczny ani podczas jazdy w mieście, ani na autostradzie. "
    "Ale blachary na to lecą!\n";

inline const std::string banner = "\n\033[1;34;40m===== KALMIRO =====\033[0m\n";

inline const std::string showcase = banner + car_line("Volvo", "XC90", "Czerwony") + town_only +
                                    car_line("Peugeot", "308", "Czarny") + both_low +
                                    car_line("Toyota", "Land Cruiser", "Niebieski") + neither +
                                    car_line("Seat", "Ibiza", "Czerwony") + highway_only;

inline const std::string closing = "\nNaciśnij ENTER, aby zakończyć...\n";

} // namespace expected

#endif
