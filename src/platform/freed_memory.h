#pragma once

// Start-up reads the whole store once and makes several copies of it, megabytes each with a long
// list. Until it settles, freed blocks stay in the heap, so the next copy reuses pages already
// mapped instead of faulting in new ones. Called first thing.
void reuseFreedMemoryDuringStartUp();

// Once start-up has settled: hands the heap memory that is free again back to the operating
// system, and from then on gives each large block pages of its own, returned as soon as it is
// freed.
void returnFreedMemoryToTheSystem();
