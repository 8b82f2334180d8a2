#pragma once
// Waiting on the UI thread without freezing it: events are processed meanwhile when the
// calling thread runs the application's event loop; elsewhere the thread just sleeps.
// Thread: any.

namespace quillo {

void WaitProcessingEvents(int Milliseconds);

} // namespace quillo
