#pragma once

class TEngine;

// Puts every row of a suite database on SQLite (the demo's, a test's) into a database of the
// server that holds the suite's schema and no rows, with the sequences where SQLite's are: the
// same register on both engines, for tests that run one statement on each and compare. The
// server's triggers and foreign keys stay quiet while it copies (the rows are already the
// triggers' work). A decimal that SQLite kept beyond its column's scale is first rounded to it on
// SQLite, as the server (and Oracle) round it when it is written.
void CopiaParaOServidor(TEngine* sqlite, TEngine* servidor);
