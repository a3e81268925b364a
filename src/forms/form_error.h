#pragma once

#include <string>
#include <string_view>

#include "platform/resources/data_error.h"

namespace trio {

// A form description that cannot be built: the message names the description's resource, the
// element's path in it (with line and column where the XML reader knows them) and the problem.
class FormError : public platform::DataError {
  public:
    using platform::DataError::DataError;
};

}  // namespace trio
