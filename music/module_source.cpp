#include "music/module_source.h"

namespace show {

ModuleSource module_source;

}  // namespace show
