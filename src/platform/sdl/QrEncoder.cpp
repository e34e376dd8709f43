#include "platform/sdl/QrEncoder.h"

#include <cerrno>
#include <cstring>

#include <qrencode.h>

namespace corvalen::platform {

bool QrEncoder::Encode(const std::string& text, int& side, std::vector<std::uint8_t>& dark, std::string& error) {
    QRcode* code = QRcode_encodeData(static_cast<int>(text.size()), reinterpret_cast<const unsigned char*>(text.data()),
                                     0, QR_ECLEVEL_M);
    if (code == nullptr) {
        error = std::string("the QR code could not be made (") + std::strerror(errno) + ")";
        return false;
    }
    side = code->width;
    dark.assign(static_cast<std::size_t>(side) * static_cast<std::size_t>(side), 0);
    for (std::size_t i = 0; i < dark.size(); ++i) {
        // Bit 0 of each module is its colour; the others say what part of the symbol it belongs to.
        dark[i] = code->data[i] & 1u;
    }
    QRcode_free(code);
    return true;
}

}  // namespace corvalen::platform
