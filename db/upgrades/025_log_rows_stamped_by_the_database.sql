-- Every row of the action log carries the database's own date and time and the database user it came
-- from (UTILISATEUR_BASE); the ledger's user name is the one the program gives its attachment after the
-- login (RDB$SET_CONTEXT('USER_SESSION', 'LEDGER_USER', ...)). Only the database's administrator may load
-- rows of other days (archives, demonstration books); anyone else's rows are dated by the database.
-- Run again, it changes nothing.

SET TERM ^ ;
EXECUTE BLOCK AS
BEGIN
    IF (NOT EXISTS (SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'ACTION_UTILISATEUR'
                    AND RDB$FIELD_NAME = 'UTILISATEUR_BASE')) THEN
        EXECUTE STATEMENT 'ALTER TABLE ACTION_UTILISATEUR ADD UTILISATEUR_BASE VARCHAR(63)';
END^

CREATE OR ALTER TRIGGER ACTION_UTILISATEUR_BI FOR ACTION_UTILISATEUR ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
    IF (NEW.CODE_ACTION_AUTO IS NULL) THEN NEW.CODE_ACTION_AUTO = NEXT VALUE FOR GEN_ACTION_UTILISATEUR;
    NEW.UTILISATEUR_BASE = CURRENT_USER;
    IF (NEW.DATE_ACTION IS NULL OR NEW.TIME_ACTION IS NULL
        OR (CURRENT_USER <> 'SYSDBA' AND CURRENT_ROLE <> 'RDB$ADMIN')) THEN
    BEGIN
        NEW.DATE_ACTION = CAST(CURRENT_TIMESTAMP AS DATE);
        NEW.TIME_ACTION = CAST(CURRENT_TIMESTAMP AS TIME);
    END
END^
SET TERM ; ^
