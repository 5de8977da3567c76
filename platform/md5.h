#ifndef PLATFORM_MD5_H_
#define PLATFORM_MD5_H_

#include <string>
#include <string_view>

namespace platform {

// The 16 raw bytes of the MD5 digest (RFC 1321) of the bytes, via OpenSSL EVP.
std::string md5Digest(std::string_view bytes);

}  // namespace platform

#endif  // PLATFORM_MD5_H_
