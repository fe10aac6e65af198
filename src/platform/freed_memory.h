#pragma once

// Hands the heap memory that is free again back to the operating system. Start-up reads the
// whole store once and drops the copies it parsed; without this the process would keep that
// memory for its whole life.
void returnFreedMemoryToTheSystem();
