#pragma once

// Work a thread does for later (lists read ahead of the user) yields the processor to the interface
// thread: on a PC of two cores, a repaint never waits behind it.
namespace thread_priority {

// Lowers the calling thread's scheduling priority a little (Linux: its nice value; Windows: below
// normal). Does nothing where the system refuses.
void lowerForBackgroundWork();

} // namespace thread_priority
