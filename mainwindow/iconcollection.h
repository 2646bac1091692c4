#ifndef ICONCOLLECTION_H
#define ICONCOLLECTION_H

// The icons live in the core library's resources; a static library's resources must be
// registered by the program that links it before the first icon is loaded.
void initIconCollection();

#endif // ICONCOLLECTION_H
