<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_DZ">
<context>
    <name>TGUtils</name>
    <message><source>Gestion des Utilisateurs</source><translation>تسيير المستخدمين</translation></message>
    <message><source>Gestion Utilisateurs</source><translation>تسيير المستخدمين</translation></message>
    <message><source>Utilisateur</source><translation>المستخدم</translation></message>
    <message><source>Mot de passe</source><translation>كلمة المرور</translation></message>
    <message><source>Ajouter un Utilisateur</source><translation>إضافة مستخدم</translation></message>
    <message><source>Supprimer L&apos;utilisateur</source><translation>حذف المستخدم</translation></message>
    <message><source>Changer Mot de Passe</source><translation>تغيير كلمة المرور</translation></message>
    <message><source>Enregistrer la Modification</source><translation>حفظ التعديل</translation></message>
    <message><source>Retour</source><translation>رجوع</translation></message>
</context>
</TS>
