-- Lets panels with AutoRefresh see every writer of a table at once (psql, scripts, other
-- programs), not only writers that use the library. Run as a user who may create a function in
-- the current schema and a trigger on the table (its owner), once per table:
--
--   psql -v ON_ERROR_STOP=1 -v table=TestDB -f scripts/postgres/change-trigger.sql 'postgresql://user@host/db'
--
-- The table name is taken as it is spelt (case and all) and quoted as an identifier by psql.
-- Running it again changes nothing. Panels that open the table afterwards listen instead of
-- polling. To remove it again:  DROP TRIGGER qu_notify_changes ON "TestDB";
--
-- Cost: one NOTIFY per writing statement (insert, update, delete, truncate), whatever the number
-- of rows it touches, sent at commit and folded into one when a transaction writes several times.
-- The channel is 'qu_changes_' followed by the first 20 hex digits of the MD5 of the table's name,
-- the channel the library's own writes use.

BEGIN;

CREATE OR REPLACE FUNCTION qu_notify_changes() RETURNS trigger LANGUAGE plpgsql AS $qu$
BEGIN
    PERFORM pg_notify('qu_changes_' || left(md5(TG_TABLE_NAME), 20), '');
    RETURN NULL;
END
$qu$;

DROP TRIGGER IF EXISTS qu_notify_changes ON :"table";
CREATE TRIGGER qu_notify_changes AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON :"table"
    FOR EACH STATEMENT EXECUTE FUNCTION qu_notify_changes();

COMMIT;
