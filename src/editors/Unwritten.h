#pragma once

// Why a value the user changed in a device editor is not written. The editor says so in
// its reason line (platform/ReasonLine.h) near the change; closing the window over it
// would drop the change as if it had been written, so the editor's hasUnwrittenChange
// keeps "OK" from closing while a line has something to say.
enum class Unwritten {
  kNone,
  // The generator's value was not read in this opening (its reply was lost, cut short,
  // or changed by the field's cleaning), and what the user entered is not enough to
  // write it: the field's value is not the generator's nor wholly the user's.
  kNotRead,
  // A field holds no value the generator can take.
  kInvalidValue,
};
