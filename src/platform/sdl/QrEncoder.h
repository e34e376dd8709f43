// QR codes by Debian's libqrencode, for the settings window's TO PHONE.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corvalen::platform {

class QrEncoder {
public:
    // The modules of text's QR code (byte mode, the smallest version that holds it, error correction level M: a
    // screen's picture is clean, and fewer modules read from further away), row by row from the top, 1 for dark;
    // false with error set when text cannot be encoded.
    static bool Encode(const std::string& text, int& side, std::vector<std::uint8_t>& dark, std::string& error);
};

}  // namespace corvalen::platform
