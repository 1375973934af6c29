-- Users can be deleted, except "ADMIN": the procedure refuses it whatever the caller asks.
-- Entries and log rows of a deleted user keep its name (they hold it as text).

CREATE OR ALTER EXCEPTION USER_PROTECTED 'The user ADMIN cannot be deleted';

SET TERM ^ ;

CREATE OR ALTER PROCEDURE UTILISATEUR_DEL (CODE_USER_AUTO INTEGER)
AS
BEGIN
    IF (EXISTS (SELECT 1 FROM UTILISATEUR WHERE CODE_USER_AUTO = :CODE_USER_AUTO AND NOM_USER = 'ADMIN')) THEN
        EXCEPTION USER_PROTECTED;
    DELETE FROM UTILISATEUR WHERE CODE_USER_AUTO = :CODE_USER_AUTO;
END^

SET TERM ; ^
