-- A deletion password reset in a workstation's folder is logged through a procedure the workstations
-- may run: the ledger's own user writes no log row itself. Run again, it changes nothing.

SET TERM ^ ;
-- The log row of a deletion password reset in a workstation's folder (the password lives in that
-- workstation's settings): a fixed text, in the name the reset gives, dated and signed by the database.
CREATE OR ALTER PROCEDURE DELETION_PASSWORD_RESET_LOG AS
BEGIN
    INSERT INTO ACTION_UTILISATEUR (ACTION_UTILISATEUR, NOM_PRENOM_UTILISATEUR, NOM_CLIENT, TYPE_ACTION)
    VALUES ('Réinitialiser code suppression', RDB$GET_CONTEXT('USER_SESSION', 'LEDGER_USER'), NULL, NULL);
END^
SET TERM ; ^
COMMIT;

GRANT INSERT ON ACTION_UTILISATEUR TO PROCEDURE DELETION_PASSWORD_RESET_LOG;
GRANT EXECUTE ON PROCEDURE DELETION_PASSWORD_RESET_LOG TO ROLE LEDGER_WORKSTATION;
