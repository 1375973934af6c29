<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ar_DZ">
<context>
    <name>TFtier_globale</name>
    <message><source>Famille Tiers</source><translation>مجموعة المتعاملين</translation></message>
    <message><source>Code</source><translation>الرمز</translation></message>
    <message><source>Famille Tier</source><translation>المجموعة</translation></message>
    <message><source>Valider</source><translation>تأكيد</translation></message>
    <message><source>Annuler</source><translation>إلغاء</translation></message>
    <message><source>Nouveau</source><translation>جديد</translation></message>
    <message><source>Modifier</source><translation>تعديل</translation></message>
    <message><source>Supprimer</source><translation>حذف</translation></message>
    <message><source>Aucune famille</source><translation>لا توجد أي مجموعة</translation></message>
    <message><source>Voulez vous supprimer cet famille </source><translation>هل تريد حذف هذه المجموعة؟</translation></message>
    <message><source>cet famille déja utilisé .</source><translation>هذه المجموعة مستعملة.</translation></message>
</context>
</TS>
