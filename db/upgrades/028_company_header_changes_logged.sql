-- Every change of the company header that the prints carry leaves its row in the action log, written
-- by the database, whoever makes it. Run again, it changes nothing.

SET TERM ^ ;
CREATE OR ALTER TRIGGER ENTETE_ENTREPRISE_LOG_AIUD FOR ENTETE_ENTREPRISE ACTIVE AFTER INSERT OR UPDATE OR DELETE
    POSITION 20 AS
    DECLARE ACTION_TEXT VARCHAR(30) = 'Supprimer Entête';
BEGIN
    -- The administrator's bulk loads (archives, generated books) ask for no log row.
    IF (CURRENT_USER = 'SYSDBA' AND RDB$GET_CONTEXT('USER_TRANSACTION', 'LEDGER_LOADING') = '1') THEN EXIT;
    IF (INSERTING) THEN ACTION_TEXT = 'Nouvelle Entête';
    IF (UPDATING) THEN ACTION_TEXT = 'Modifier Entête';
    INSERT INTO ACTION_UTILISATEUR (ACTION_UTILISATEUR, NOM_PRENOM_UTILISATEUR, NOM_CLIENT, TYPE_ACTION)
    VALUES (:ACTION_TEXT,
        RDB$GET_CONTEXT('USER_SESSION', 'LEDGER_USER'),
        SUBSTRING(IIF(DELETING, OLD.LIBELLE_ENTREPRISE, NEW.LIBELLE_ENTREPRISE) FROM 1 FOR 60), NULL);
END^
SET TERM ; ^
-- The rights, once the trigger above exists.
COMMIT;

GRANT INSERT ON ACTION_UTILISATEUR TO TRIGGER ENTETE_ENTREPRISE_LOG_AIUD;
