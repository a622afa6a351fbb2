#pragma once
#include <string>

#include "results/pg_connection.h"

namespace results {

// The server's schema of its own, "quiz_results", with a version number so a later
// program can migrate it. Version 1: results, their entries, schema_version.
constexpr const char* kSchemaName = "quiz_results";
constexpr int kSchemaVersion = 1;

// The roles of the set-up script (scripts/results-server-setup.sql).
constexpr const char* kCandidatesRole = "quiz_candidates";
constexpr const char* kInstructorsRole = "quiz_instructors";

// Creates the schema and its tables when they are missing (one transaction) and
// grants the candidates' role adding results and nothing else, the instructors'
// role reading. Both roles must exist. Returns the schema's version; a newer
// schema than this program knows throws ServerError and is left alone.
int initSchema(PgConnection& conn, const std::string& candidatesRole = kCandidatesRole,
               const std::string& instructorsRole = kInstructorsRole);

}  // namespace results
