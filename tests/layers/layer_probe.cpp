// A source of one layer that includes a header it must not see. It is compiled
// only by the layers.* tests, which pass when the compiler finds no such file.
// The layer's own header comes first, so a probe whose own include is broken
// stops there and fails the test.
#include KORVIX_PROBE_OWN_HEADER
#include KORVIX_PROBE_FORBIDDEN_HEADER
