#ifndef KALMIRO_SAMOCHOD_H
#define KALMIRO_SAMOCHOD_H

#include <string>

// One car: what it is called and how much fuel it burns, in litres per 100 km, in town and at
// speeds above 140 km/h. Built once and never changed.
class Samochod {
  public:
    Samochod(std::string marka_auta, std::string model_auta, std::string kolor_auta,
             double spalanie_w_miescie, double spalanie_na_autostradzie);

    // Writes the car's line and its verdict line; a car with a figure that is not a number
    // gets its line but no verdict.
    void czy_ekologiczny() const;

  private:
    std::string marka;
    std::string model;
    std::string kolor;
    double spalanie_miasto;
    double spalanie_autostrada;
};

#endif
