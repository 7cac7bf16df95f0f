#pragma once

#include <ostream>
#include <span>
#include <string>

namespace vt {

// `vroomtrail save ...`: looks at and writes unlock files by hand.
//   save show FILE                 prints the pairs as key=value lines, in order;
//                                  in a key, a backslash, '=' and control bytes
//                                  are written \\, \=, \n, \r, \t or \xHH
//   save write FILE [key=value...] writes a table of these pairs in this order
//                                  (none: an empty table); keys take the same
//                                  escapes; a key given again updates its
//                                  value, as the game's own addOrUpdate does
// args are the words after "save". Returns 0, or 2 after one line on err for
// a usage error or a file that cannot be read or written.
int runSaveTool(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace vt
