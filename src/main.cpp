#include "samochod.h"

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>
#include <stdexcept>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace {

// The program's own lines, in the order a run shows them.
namespace tekst {
constexpr std::string_view baner = "\n\033[1;34;40m===== KALMIRO =====\033[0m";

constexpr std::string_view zaproszenie = "\nWprowadź swój własny model samochodu.";
constexpr std::string_view pytanie_o_marke = "Podaj markę (np. Opel, Fiat, itp.): ";
constexpr std::string_view pytanie_o_model = "Podaj model: ";
constexpr std::string_view pytanie_o_kolor = "Podaj kolor: ";
constexpr std::string_view pytanie_o_miasto =
    "Ile litrów spala w czasie jazdy po mieście (wpisz liczbę): ";
constexpr std::string_view pytanie_o_autostrade =
    "Podaj spalanie przy prędkości powyżej 140km/h (wpisz liczbę): ";

constexpr std::string_view blad_etykieta = "\n\n\033[0;37;41mBŁĄD:\033[0m";
constexpr std::string_view blad_zdanie =
    "\033[1;31;40mTo nie jest liczba! Spróbuj jeszcze raz.\033[0m\n\n";

constexpr std::string_view spalanie_w_miescie = "\033[1;30;40mW mieście spala: \033[0m";
constexpr std::string_view spalanie_na_autostradzie = "\033[1;30;40mNa autostradzie spala: \033[0m";
constexpr std::string_view na_sto_kilometrow = "l \033[1;30;40mna sto kilometrów.\033[0m";

constexpr std::string_view zakonczenie = "\nNaciśnij ENTER, aby zakończyć...";

// What standard error is told when the run cannot go on.
constexpr std::string_view blad_programu = "kalmiro: ";
constexpr std::string_view blad_odczytu = "błąd odczytu ze standardowego wejścia";
constexpr std::string_view blad_zapisu = "błąd zapisu na standardowe wyjście";
constexpr std::string_view brak_pamieci = "brak pamięci";
} // namespace tekst

// The exit status of a run that could not go on.
constexpr int status_bledu = 1;

// How much of the last answer's line the closing step drops before it waits, so that
// a pasted flood cannot keep the program from ending.
constexpr std::streamsize limit_odrzucanych = 256;

// Standard input as the program reads it: straight from the descriptor with read(2), so that a
// failed read is told whatever C++ library the program is built with (some read std::cin
// through C's stdio, where a failed read looks like the end of input). A read takes what is
// there, up to the buffer's size: one line at a terminal, a block from a pipe or a file.
class BuforWejscia : public std::streambuf {
  public:
    // Gives back what was read ahead but not used, as the core tools do when they end: the
    // offset of a seekable file goes back to just past the last byte used, so that the next
    // reader of the file starts there. A pipe or a terminal cannot take anything back, which
    // is no failure. Returns the reason a move of the offset failed, or 0.
    int oddaj_nieuzyte() noexcept
    {
        const std::ptrdiff_t nieuzyte = egptr() - gptr();
        if (nieuzyte == 0) {
            return 0;
        }
        if (::lseek(STDIN_FILENO, -static_cast<off_t>(nieuzyte), SEEK_CUR) < 0) {
            return errno == ESPIPE ? 0 : errno;
        }
        setg(eback(), gptr(), gptr());
        return 0;
    }

  protected:
    int_type underflow() override
    {
        for (;;) {
            const ssize_t przeczytane = ::read(STDIN_FILENO, bufor_.data(), bufor_.size());
            if (przeczytane > 0) {
                setg(bufor_.data(), bufor_.data(), bufor_.data() + przeczytane);
                return traits_type::to_int_type(*gptr());
            }
            if (przeczytane == 0) {
                return traits_type::eof();
            }
            if (errno != EINTR) {
                zglos_blad_odczytu();
            }
        }
    }

  private:
    // A failed read: the stream that called underflow sets its badbit and, as main asks,
    // passes this on with the system's reason.
    [[noreturn]] static void zglos_blad_odczytu()
    {
        const std::error_code powod(errno, std::generic_category());
        throw std::ios_base::failure("read", powod);
    }

    // BUFSIZ bytes a read, 8 KiB with glibc: few reads for a file or a pipe, and little read
    // ahead that a pipe cannot take back.
    std::array<char, BUFSIZ> bufor_{};
};

// While it lives, std::cin reads through the program's own buffer. However the run ends,
// a failed one too, unread input is given back before std::cin gets its own buffer back, so
// nothing can read through a buffer that is gone.
class WejscieProgramu {
  public:
    WejscieProgramu() : poprzedni_(std::cin.rdbuf(&bufor_)) {}
    // On a run that failed, the first failure is the one told: a give-back that fails then
    // adds nothing, and errno keeps the reason of the failure that main tells.
    ~WejscieProgramu()
    {
        const int powod_bledu_przebiegu = errno;
        static_cast<void>(bufor_.oddaj_nieuzyte());
        errno = powod_bledu_przebiegu;
        std::cin.rdbuf(poprzedni_);
    }
    WejscieProgramu(const WejscieProgramu&) = delete;
    WejscieProgramu& operator=(const WejscieProgramu&) = delete;
    WejscieProgramu(WejscieProgramu&&) = delete;
    WejscieProgramu& operator=(WejscieProgramu&&) = delete;

    // Gives unread input back at the end of a run that went well; a failure to move the
    // offset is a failed read, since the next reader would miss bytes.
    void oddaj_nieuzyte()
    {
        if (const int blad = bufor_.oddaj_nieuzyte(); blad != 0) {
            throw std::ios_base::failure("lseek", std::error_code(blad, std::generic_category()));
        }
    }

  private:
    BuforWejscia bufor_;
    std::streambuf* poprzedni_;
};

// Writes the prompt and reads one word. When input has ended, the prompt's line is
// finished instead and the answer is missing; when the read failed, the line is finished
// too and the failure goes on to be told.
bool zapytaj(std::string_view pytanie, std::string& odpowiedz)
{
    std::cout << pytanie << std::flush;
    try {
        if (std::cin >> odpowiedz) {
            return true;
        }
    } catch (...) {
        std::cout << std::endl;
        throw;
    }
    std::cout << std::endl;
    return false;
}

// The number that the text starts with. A text that starts with no number, or with one
// too large or too small for a double, has none.
std::optional<double> liczba_z(const std::string& tekst_liczby)
{
    try {
        return std::stod(tekst_liczby);
    } catch (const std::invalid_argument&) {
        return std::nullopt;
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

// A decimal comma is accepted; only the first one is taken for the point.
void zamien_pierwszy_przecinek(std::string& tekst_liczby)
{
    if (const auto przecinek = tekst_liczby.find(','); przecinek != std::string::npos) {
        tekst_liczby[przecinek] = '.';
    }
}

void wypisz_spalanie(std::string_view etykieta, double litry)
{
    std::cout << etykieta << litry << tekst::na_sto_kilometrow << std::endl;
}

// Drops the rest of the last answer's line, then waits for one more byte (at a terminal:
// ENTER). At end of input both return at once.
void czekaj_na_enter()
{
    std::cout << tekst::zakonczenie << std::endl;
    std::cin.ignore(limit_odrzucanych, '\n');
    std::cin.get();
}

// Asks until an answer starts with a number and returns it; nothing when input ends first.
// The rest of a refused answer's line is not dropped: its next word is the next answer.
std::optional<double> wczytaj_liczbe(std::string_view pytanie, std::string& tekst_liczby)
{
    while (zapytaj(pytanie, tekst_liczby)) {
        zamien_pierwszy_przecinek(tekst_liczby);
        if (const auto liczba = liczba_z(tekst_liczby)) {
            return liczba;
        }
        std::cout << tekst::blad_etykieta << std::endl << tekst::blad_zdanie << std::endl;
    }
    return std::nullopt;
}

// The user's own car, judged like the presets and followed by its two figures. When input
// ends before the last answer there is no car to judge.
void wlasny_samochod()
{
    std::cout << tekst::zaproszenie << std::endl;

    std::string marka;
    std::string model;
    std::string kolor;
    std::string tekst_liczby;
    if (!zapytaj(tekst::pytanie_o_marke, marka) || !zapytaj(tekst::pytanie_o_model, model) ||
        !zapytaj(tekst::pytanie_o_kolor, kolor)) {
        return;
    }
    const std::optional<double> miasto = wczytaj_liczbe(tekst::pytanie_o_miasto, tekst_liczby);
    if (!miasto) {
        return;
    }
    const std::optional<double> autostrada =
        wczytaj_liczbe(tekst::pytanie_o_autostrade, tekst_liczby);
    if (!autostrada) {
        return;
    }

    const Samochod samochod{marka, model, kolor, *miasto, *autostrada};
    samochod.czy_ekologiczny();
    wypisz_spalanie(tekst::spalanie_w_miescie, *miasto);
    wypisz_spalanie(tekst::spalanie_na_autostradzie, *autostrada);
}

// One line on standard error: what failed and, when known, the system's reason. It
// allocates nothing, as it may be telling that memory ran out.
int zglos_blad(std::string_view co, const char* powod = nullptr)
{
    std::cerr << std::nounitbuf << tekst::blad_programu << co;
    if (powod != nullptr) {
        std::cerr << ": " << powod;
    }
    std::cerr << std::endl;
    return status_bledu;
}

// The reason a stream gave, or else the last one the system gave.
const char* powod_bledu(const std::ios_base::failure& blad, int ostatni_blad)
{
    const std::error_code kod = blad.code();
    if (kod.category() == std::generic_category() || kod.category() == std::system_category()) {
        return std::strerror(kod.value());
    }
    return ostatni_blad != 0 ? std::strerror(ostatni_blad) : nullptr;
}

// Once the run cannot go on, the streams stop throwing, so that their own flush when the
// program ends cannot throw again. Standard output that has failed is let go, so that
// nothing more is written to it, not even what is left in its buffer.
void zakoncz_strumienie()
{
    std::cin.exceptions(std::ios::goodbit);
    std::cout.exceptions(std::ios::goodbit);
    if (std::cout.bad()) {
        std::cout.rdbuf(nullptr);
    }
}

} // namespace

// A failed read or write, or memory running out, ends the run with a message and a status
// that says so; the end of input does not.
int main()
try {
    // Nothing here uses C's stdio, so standard output may keep a buffer of its own, and
    // standard input is read by the program's own buffer a block at a time.
    std::ios::sync_with_stdio(false);
    WejscieProgramu wejscie;
    std::cin.exceptions(std::ios::badbit);
    std::cout.exceptions(std::ios::badbit);
    std::cout << tekst::baner << std::endl;

    const Samochod volvo{"Volvo", "XC90", "Czerwony", 2.5, 14.0};
    const Samochod peugeot{"Peugeot", "308", "Czarny", 3.0, 5.9};
    const Samochod toyota{"Toyota", "Land Cruiser", "Niebieski", 11.9, 18.2};
    const Samochod seat{"Seat", "Ibiza", "Czerwony", 9.7, 8.0};
    volvo.czy_ekologiczny();
    peugeot.czy_ekologiczny();
    toyota.czy_ekologiczny();
    seat.czy_ekologiczny();

    wlasny_samochod();

    czekaj_na_enter();
    wejscie.oddaj_nieuzyte();
    return 0;
} catch (const std::bad_alloc&) {
    zakoncz_strumienie();
    return zglos_blad(tekst::brak_pamieci);
} catch (const std::ios_base::failure& blad) {
    const int ostatni_blad = errno;
    const bool wyjscie = std::cout.bad();
    zakoncz_strumienie();
    return zglos_blad(wyjscie ? tekst::blad_zapisu : tekst::blad_odczytu,
                      powod_bledu(blad, ostatni_blad));
}
