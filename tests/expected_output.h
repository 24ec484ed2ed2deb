#ifndef KALMIRO_TESTS_EXPECTED_OUTPUT_H
#define KALMIRO_TESTS_EXPECTED_OUTPUT_H

// What kalmiro must write, byte for byte, kept apart from the program's own texts so that
// a changed byte there fails the tests.

#include <string>
#include <string_view>

namespace expected {

inline const std::string car_label = "Dane samochodu:";

inline std::string car_line(std::string_view marka, std::string_view model, std::string_view kolor)
{
    std::string line = "\n\n" + car_label + " \033[1;36;40m";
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

inline const std::string invitation = "\nWprowadź swój własny model samochodu.\n";
inline const std::string ask_brand = "Podaj markę (np. Opel, Fiat, itp.): ";
inline const std::string ask_model = "Podaj model: ";
inline const std::string ask_colour = "Podaj kolor: ";
inline const std::string ask_town = "Ile litrów spala w czasie jazdy po mieście (wpisz liczbę): ";
inline const std::string ask_highway =
    "Podaj spalanie przy prędkości powyżej 140km/h (wpisz liczbę): ";
inline const std::string all_prompts = ask_brand + ask_model + ask_colour + ask_town + ask_highway;

inline const std::string error_label = "BŁĄD:";
inline const std::string error_sentence = "To nie jest liczba! Spróbuj jeszcze raz.";
inline const std::string not_a_number =
    "\n\n\033[0;37;41m" + error_label + "\033[0m\n\033[1;31;40m" + error_sentence + "\033[0m\n\n\n";

inline const std::string town_label = "W mieście spala:";
inline const std::string highway_label = "Na autostradzie spala:";
inline const std::string per_hundred_km = "na sto kilometrów.";

// A summary line: its label and closing words in bold black on black, the figure between them
// in the terminal's own colours.
inline std::string summary(const std::string& label, std::string_view figure)
{
    std::string line = "\033[1;30;40m" + label + " \033[0m";
    line.append(figure).append("l \033[1;30;40m" + per_hundred_km + "\033[0m\n");
    return line;
}

inline std::string town_summary(std::string_view figure) { return summary(town_label, figure); }

inline std::string highway_summary(std::string_view figure)
{
    return summary(highway_label, figure);
}

// What the entry writes from the car line on, for a car whose answers were all taken.
inline std::string judged(std::string_view marka, std::string_view model, std::string_view kolor,
                          const std::string& verdict, std::string_view town,
                          std::string_view highway)
{
    return car_line(marka, model, kolor) + verdict + town_summary(town) + highway_summary(highway);
}

inline const std::string closing_prompt = "Naciśnij ENTER, aby zakończyć...";
inline const std::string closing = "\n" + closing_prompt + "\n";

// Output of a run cut short by a failure, after the entry wrote what it did.
inline std::string cut_short(std::string_view entry)
{
    std::string out = showcase + invitation;
    out.append(entry);
    return out;
}

// A whole run's output around what the own-car entry wrote after its invitation.
inline std::string run_with_entry(std::string_view entry) { return cut_short(entry) + closing; }

// The one line on standard error of a run that could not go on; a read or write failure
// is followed by the system's reason.
inline const std::string message_start = "kalmiro: ";
inline const std::string reading_failed = message_start + "błąd odczytu ze standardowego wejścia";
inline const std::string writing_failed = message_start + "błąd zapisu na standardowe wyjście";
inline const std::string memory_ran_out = message_start + "brak pamięci";
inline const std::string read_failed = reading_failed + ": ";
inline const std::string write_failed = writing_failed + ": ";
inline const std::string out_of_memory = memory_ran_out + "\n";

} // namespace expected

#endif
