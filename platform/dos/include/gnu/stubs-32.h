#pragma once
// The C library headers ask for their 32-bit stub list; the DOS build links no C library.
