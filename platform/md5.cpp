#include "platform/md5.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

#include "platform/errors.h"

namespace platform {

std::string md5Digest(std::string_view bytes) {
  const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                        &EVP_MD_CTX_free);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (context == nullptr || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
      EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
    char reason[256];
    ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
    throw Exception(std::string("Cannot compute an MD5 digest: ") + reason);
  }
  return std::string(reinterpret_cast<const char*>(digest), length);
}

}  // namespace platform
