-- Tiers imported from a file: the key trigger of TIERS leaves the number it gave in the transaction's
-- context (the opening balance is recorded for that tiers), and one log row counts the import, written
-- by a procedure the workstations may run. Run again, it changes nothing.

SET TERM ^ ;
-- The number given is left in the transaction's context, so an import can record the opening balance
-- of the tiers it has just made.
CREATE OR ALTER TRIGGER TIERS_BI FOR TIERS ACTIVE BEFORE INSERT POSITION 0 AS
BEGIN
    IF (NEW.NUM_CLIENT_AUTO IS NULL) THEN NEW.NUM_CLIENT_AUTO = NEXT VALUE FOR GEN_TIERS;
    RDB$SET_CONTEXT('USER_TRANSACTION', 'LAST_NUM_CLIENT_AUTO', NEW.NUM_CLIENT_AUTO);
END^

-- The one log row of an import of tiers from a file, beside the rows of each tiers and balance the
-- triggers write: its counts in place of a tiers's name, dated and signed by the database.
CREATE OR ALTER PROCEDURE IMPORT_TIERS_LOG (TIERS_COUNT INTEGER, BALANCE_SUM DOUBLE PRECISION) AS
BEGIN
    INSERT INTO ACTION_UTILISATEUR (ACTION_UTILISATEUR, NOM_PRENOM_UTILISATEUR, NOM_CLIENT, TYPE_ACTION)
    VALUES ('Importer des tiers', RDB$GET_CONTEXT('USER_SESSION', 'LEDGER_USER'),
        SUBSTRING(:TIERS_COUNT || ' tiers, ' || REPLACE(CAST(CAST(:BALANCE_SUM AS NUMERIC(18, 2)) AS VARCHAR(30)),
            '.', ',') FROM 1 FOR 60), NULL);
END^
SET TERM ; ^
COMMIT;

GRANT USAGE ON SEQUENCE GEN_TIERS TO TRIGGER TIERS_BI;
GRANT INSERT ON ACTION_UTILISATEUR TO PROCEDURE IMPORT_TIERS_LOG;
GRANT EXECUTE ON PROCEDURE IMPORT_TIERS_LOG TO ROLE LEDGER_WORKSTATION;
