-- The history lists a period latest day first: a descending index on the log date gives a year's
-- first rows without sorting the whole year first.

SET TERM ^ ;

EXECUTE BLOCK
AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'IX_ACTION_DATE_DESC')) THEN
        EXECUTE STATEMENT 'CREATE DESCENDING INDEX IX_ACTION_DATE_DESC ON ACTION_UTILISATEUR (DATE_ACTION)';
END^

SET TERM ; ^
