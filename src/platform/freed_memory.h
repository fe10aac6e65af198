#pragma once

// Hands the heap memory that is free again back to the operating system. Start-up reads the
// whole store once and drops the copies it parsed; without this the process would keep that
// memory for its whole life.
void returnFreedMemoryToTheSystem();

// Large blocks (the store's text and its copies, megabytes with a long list) get pages of their
// own, returned as soon as they are freed, however many were freed before. Called first thing.
void keepLargeBlocksApart();
