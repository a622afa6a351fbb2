-- Sets up a PostgreSQL server for the results of the training department.
-- Run once as a superuser:  psql -v ON_ERROR_STOP=1 -f scripts/results-server-setup.sql
-- Then give each PC's login the candidates' role and each instructor the
-- instructors' role, e.g.
--   CREATE ROLE classroom LOGIN PASSWORD '…' IN ROLE quiz_candidates;
--   CREATE ROLE ivanova LOGIN PASSWORD '…' IN ROLE quiz_instructors;
-- and write the password into ~/.pgpass (mode 0600) on the PC, never into the
-- program's settings.

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'quiz_candidates') THEN
        CREATE ROLE quiz_candidates NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'quiz_instructors') THEN
        CREATE ROLE quiz_instructors NOLOGIN;
    END IF;
END
$$;

CREATE SCHEMA IF NOT EXISTS quiz_results;
REVOKE ALL ON SCHEMA quiz_results FROM PUBLIC;
GRANT USAGE ON SCHEMA quiz_results TO quiz_candidates, quiz_instructors;
-- The tables, their version and the table grants (INSERT for candidates, SELECT
-- for instructors) are created by the program's own schema code on first use,
-- so the server and the program always agree on version 1 and later migrations.
